// Starts the services that put the game on screen and take the player's input, in the order their frame
// phases must run: input, then drawing, then the UI toolkit. The program and the test harness call it once
// after making the App.
#pragma once

namespace engine {

class App;

void InstallPresentation(App& app);

}  // namespace engine

// The framework's components that object templates may name: the atlas collector, views and their marker,
// the pointer-event listener, the fit tool and the entry object. Safe to call more than once; the entry
// object calls it when it wakes, and anything that loads such templates earlier calls it first.
#pragma once

namespace Zanvo {

void RegisterFrameworkComponentTypes();

}  // namespace Zanvo

// ZArchiveSaver: what the entry object asks of the registered save-archive module when the application
// pauses or quits. The archive module implements it beside ZModule.
#pragma once

#include <functional>
#include <string>

namespace Zanvo {

class ZArchiveSaver {
public:
    virtual ~ZArchiveSaver() = default;
    // Writes the whole archive to the settings store; the text written.
    virtual std::string SaveAll() = 0;
    // Queues an upload of the archive; the callback (may be empty) gets the result.
    virtual void UploadArchive2Cloud(std::function<void(bool)> callback) = 0;
};

}  // namespace Zanvo

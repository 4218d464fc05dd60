#include "engine/assets/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

bool ReadRegularFile(const std::filesystem::path& path, uint64_t maxBytes, const std::string& what,
                     std::string& out, std::string& error) {
    // Not blocking: opening a FIFO for reading would otherwise wait for a writer.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = what + " is missing or cannot be read (" + std::strerror(errno) + ")";
        return false;
    }
    struct stat st {};
    bool ok = false;
    if (fstat(fd, &st) != 0) {
        error = what + " cannot be read (" + std::strerror(errno) + ")";
    } else if (!S_ISREG(st.st_mode)) {
        error = what + " is not a regular file";
    } else if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        error = what + " is larger than " + std::to_string(maxBytes) + " bytes (it has " +
                std::to_string(st.st_size) + ")";
    } else {
        std::string bytes(static_cast<size_t>(st.st_size), '\0');
        size_t got = 0;
        ok = true;
        while (got < bytes.size()) {
            ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                // A file that shrank while it was read is read as far as it goes; an error is an error.
                if (n < 0) {
                    error = what + " cannot be read (" + std::strerror(errno) + ")";
                    ok = false;
                }
                break;
            }
            got += static_cast<size_t>(n);
        }
        bytes.resize(got);
        if (ok) out = std::move(bytes);
    }
    close(fd);
    return ok;
}

}  // namespace engine

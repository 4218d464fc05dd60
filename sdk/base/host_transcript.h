// How requests and callbacks of the host bridge are written down (the desktop host's log, test transcripts):
// personal data in a message (the identity registration's "username" and "idCardNumber") is never written.
#pragma once

#include <string>
#include <string_view>

namespace Kuzo {

// The message with the values of personal keys replaced by "***"; other messages unchanged.
std::string RedactHostMessage(std::string_view message);

// The message redacted and cut to a length for a log line (never inside a UTF-8 sequence).
std::string HostMessageForLog(std::string_view message, size_t limit = 200);

}  // namespace Kuzo

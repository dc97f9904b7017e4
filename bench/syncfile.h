#pragma once

#include <string>
#include <string_view>

namespace bench {

// Writes content to a new file and waits until it is on the disk.
void WriteAndSync(const std::string& path, std::string_view content);

} // namespace bench

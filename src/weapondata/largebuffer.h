#pragma once

// Room for a string that grows to many megabytes, such as a whole file's text
// built in memory. Where the system allows it, the room is backed by huge
// pages, so that filling it takes a few page faults instead of one every
// four kilobytes.

#include <cstddef>
#include <string>

namespace weapondata {

// Reserves at least size bytes in buffer, which must be empty.
void ReserveLarge(std::string& buffer, std::size_t size);

} // namespace weapondata

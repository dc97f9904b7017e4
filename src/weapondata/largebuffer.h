#pragma once

// Room for a string that may grow to many megabytes, such as a whole file's
// text built in memory. Where the system allows it, room of several megabytes
// is backed by huge pages, so that filling it takes a few page faults instead
// of one every four kilobytes; smaller room is reserved as usual.

#include <cstddef>
#include <string>

namespace weapondata {

// Reserves at least size bytes in buffer, which must be empty.
void ReserveLarge(std::string& buffer, std::size_t size);

} // namespace weapondata

# The release date in the forms the documents need, from ARMORIST_RELEASE_DATE
# (YYYY-MM-DD): ARMORIST_RELEASE_MONTH ("December 2026") for the manual pages
# and ARMORIST_RELEASE_DATE_RFC2822 ("Wed, 16 Dec 2026 00:00:00 +0000") for
# the Debian changelog. string(TIMESTAMP) formats a given moment only through
# SOURCE_DATE_EPOCH, so the date is turned into seconds since 1970 first.

if(NOT ARMORIST_RELEASE_DATE MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
  message(FATAL_ERROR "ARMORIST_RELEASE_DATE '${ARMORIST_RELEASE_DATE}' is not YYYY-MM-DD")
endif()

# Days since 1970-01-01 of a date in the proleptic Gregorian calendar, counted
# in years that start on 1 March so that the leap day comes last.
function(DaysSinceEpoch year month day out)
  math(EXPR month "${month}")  # without the leading zero
  math(EXPR day "${day}")
  if(month LESS_EQUAL 2)
    math(EXPR year "${year} - 1")
  endif()
  math(EXPR era "${year} / 400")
  math(EXPR year_of_era "${year} - ${era} * 400")
  if(month GREATER 2)
    math(EXPR shifted_month "${month} - 3")
  else()
    math(EXPR shifted_month "${month} + 9")
  endif()
  math(EXPR day_of_year "(153 * ${shifted_month} + 2) / 5 + ${day} - 1")
  math(EXPR day_of_era
    "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
  math(EXPR days "${era} * 146097 + ${day_of_era} - 719468")
  set(${out} ${days} PARENT_SCOPE)
endfunction()

DaysSinceEpoch(${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3} release_days)
math(EXPR release_seconds "${release_days} * 86400")

set(saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${release_seconds})
string(TIMESTAMP ARMORIST_RELEASE_MONTH "%B %Y" UTC)
string(TIMESTAMP ARMORIST_RELEASE_DATE_RFC2822 "%a, %d %b %Y 00:00:00 +0000" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${saved_epoch}")
unset(saved_epoch)

message(STATUS "Release date: ${ARMORIST_RELEASE_DATE_RFC2822}")

# Writes SOURCE_DATE_EPOCH, as the build runs with it, into OUTPUT, and leaves the file untouched
# when it holds that already: what depends on the file is rebuilt only when the time changes.
#   cmake -DOUTPUT=FILE -P source_date_epoch.cmake
set(epoch "$ENV{SOURCE_DATE_EPOCH}\n")
set(held "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" held)
endif()
if(NOT held STREQUAL epoch)
  file(WRITE "${OUTPUT}" "${epoch}")
endif()

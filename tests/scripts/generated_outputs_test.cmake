# Runs the infrastructure API's generators on the small tables of fixtures/generated_outputs,
# with lists of outputs named unlike the build's, and checks that they write the files the
# lists name and no others, spread as many, and include them by those names.
#   cmake -DRECORDS_TOOL=... -DSERVICES_TOOL=... -DWORK=DIR -P generated_outputs_test.cmake
set(fixtures "${CMAKE_CURRENT_LIST_DIR}/fixtures/generated_outputs")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN} ended with ${status}: ${errors}")
  endif()
endfunction()

# Each row: a file, then "+TEXT" for a text it holds or "-TEXT" for one it must not hold.
function(expect_texts)
  set(rows ${ARGN})
  while(rows)
    list(POP_FRONT rows file)
    file(READ "${WORK}/${file}" content)
    while(rows)
      list(GET rows 0 row)
      if(NOT row MATCHES "^([+-])(.*)$")
        break()
      endif()
      list(POP_FRONT rows)
      string(FIND "${content}" "${CMAKE_MATCH_2}" at)
      if(CMAKE_MATCH_1 STREQUAL "+" AND at EQUAL -1)
        message(FATAL_ERROR "${file} lacks ${CMAKE_MATCH_2}:\n${content}")
      elseif(CMAKE_MATCH_1 STREQUAL "-" AND NOT at EQUAL -1)
        message(FATAL_ERROR "${file} holds ${CMAKE_MATCH_2}:\n${content}")
      endif()
    endwhile()
  endwhile()
endfunction()

run("${RECORDS_TOOL}" "${fixtures}/records.table" "${WORK}" "${fixtures}/records.outputs")
run("${SERVICES_TOOL}" "${fixtures}/records.table" "${WORK}" "${fixtures}/records.outputs"
    "${fixtures}/services.outputs" "${fixtures}/infra_example.table")

file(GLOB_RECURSE written RELATIVE "${WORK}" "${WORK}/*")
list(SORT written)
set(named all_groups.cpp every_record.h example.h example_registry.cpp first.cpp guest/a.cpp
    guest/b.cpp one/disk.h one/guest.h second.cpp)
if(NOT written STREQUAL named)
  message(FATAL_ERROR "the generators wrote ${written}, not ${named}")
endif()

expect_texts(
  every_record.h "+#include \"one/disk.h\"\n#include \"one/guest.h\"\n"
  one/guest.h "+#include \"one/disk.h\"" "+struct Example_Guest : Example_Disk"
  # The two records over the two sources, each with the headers of its own.
  first.cpp "+#include \"one/disk.h\"" "+Example_Disk::~Example_Disk()"
            "-Example_Guest::~Example_Guest()"
  second.cpp "+#include \"one/guest.h\"" "+Example_Guest::~Example_Guest()"
             "-Example_Disk::~Example_Disk()"
  # The service's three operations over its two sources, the service's getter in the first.
  guest/a.cpp "+#include \"example.h\"" "+GetExampleGuestService(" "+Example_Guest::GetHostname("
              "-Example_Guest::Reboot("
  guest/b.cpp "+#include \"example.h\"" "+Example_Guest::Reboot(" "+Example_Guest::Rename("
              "-GetExampleGuestService(" "-Example_Guest::GetHostname("
  example.h "+class Example_Guest "
  example_registry.cpp "+#include \"every_record.h\"\n#include \"example.h\"\n"
                       "+AppendExampleOperations("
  all_groups.cpp "+AppendExampleOperations(all);")

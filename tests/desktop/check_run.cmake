# Runs PROGRAM once, as a person at a terminal would, and fails unless it behaves. Lists are separated
# by "|".
#   ARGS        the arguments
#   INPUT       lines given on the standard input (none when empty)
#   EXIT        "zero" when the program must succeed, "nonzero" when it must fail
#   ERROR_LINE  when given: the standard error is exactly one line, and it starts with this text
#   OUTPUT_HAS  words that must all be in the standard output
#   ANSWERS     one word per input line, "error" or "state": the answer line must be {"error": ...} or a
#               state that is no error
cmake_minimum_required(VERSION 3.20)
string(REPLACE "|" ";" args "${ARGS}")
set(input_options)
if(INPUT)
  string(REPLACE "|" "\n" lines "${INPUT}")
  file(MAKE_DIRECTORY "${WORK}")
  set(input_file "${WORK}/${NAME}.in")
  file(WRITE "${input_file}" "${lines}\n")
  set(input_options INPUT_FILE "${input_file}")
endif()
execute_process(COMMAND "${PROGRAM}" ${args} ${input_options}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 120)
message("exit: ${rc}\nstandard output:\n${out}\nstandard error:\n${err}")

if(EXIT STREQUAL "zero" AND NOT rc STREQUAL "0")
  message(FATAL_ERROR "the program failed")
elseif(EXIT STREQUAL "nonzero" AND (rc STREQUAL "0" OR NOT rc MATCHES "^[0-9]+$"))
  message(FATAL_ERROR "the program did not end with a failure status of its own")
endif()

if(DEFINED ERROR_LINE)
  string(LENGTH "${ERROR_LINE}" prefix_length)
  string(SUBSTRING "${err}" 0 ${prefix_length} start)
  string(REGEX MATCHALL "\n" breaks "${err}")
  list(LENGTH breaks break_count)
  string(REGEX MATCH "\n$" ends_in_break "${err}")
  if(NOT start STREQUAL ERROR_LINE OR NOT break_count EQUAL 1 OR NOT ends_in_break)
    message(FATAL_ERROR "the standard error is not one line starting with \"${ERROR_LINE}\"")
  endif()
endif()

string(REPLACE "|" ";" words "${OUTPUT_HAS}")
foreach(word IN LISTS words)
  string(FIND "${out}" "${word}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the standard output does not have ${word}")
  endif()
endforeach()

if(ANSWERS)
  # Line by line with plain string operations: the answers are JSON, whose brackets and semicolons a
  # CMake list would misread.
  string(REPLACE "|" ";" wanted "${ANSWERS}")
  set(rest "${out}")
  set(i 0)
  foreach(kind IN LISTS wanted)
    string(FIND "${rest}" "\n" end)
    if(end EQUAL -1)
      message(FATAL_ERROR "no answer to command ${i}")
    endif()
    string(SUBSTRING "${rest}" 0 ${end} answer)
    math(EXPR next "${end} + 1")
    string(SUBSTRING "${rest}" ${next} -1 rest)
    string(FIND "${answer}" "{\"error\":" error_at)
    string(SUBSTRING "${answer}" 0 1 first)
    if(kind STREQUAL "error" AND NOT error_at EQUAL 0)
      message(FATAL_ERROR "answer ${i} is not an error: ${answer}")
    elseif(kind STREQUAL "state" AND (error_at EQUAL 0 OR NOT first STREQUAL "{"))
      message(FATAL_ERROR "answer ${i} is not a state: ${answer}")
    endif()
    math(EXPR i "${i} + 1")
  endforeach()
  if(NOT rest STREQUAL "")
    message(FATAL_ERROR "more answers than commands: ${rest}")
  endif()
endif()

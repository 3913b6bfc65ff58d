# Runs the JNI test and fails when it fails or when the JVM's checks printed any warning.
execute_process(COMMAND ${TEST_PROGRAM} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
message("${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the JNI test failed: ${rc}")
endif()
if("${out}${err}" MATCHES "WARNING")
  message(FATAL_ERROR "the JVM's JNI checks printed a warning")
endif()

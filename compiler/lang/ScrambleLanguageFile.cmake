# cmake -DKVRCAT=<kvrcat> -DKEY=<key> -DIN=<plain file> -DOUT=<scrambled file> -P ScrambleLanguageFile.cmake
# Writes through a temporary file so a failed run leaves no half file.
execute_process(
  COMMAND ${KVRCAT} -s ${KEY} ${IN}
  OUTPUT_FILE ${OUT}.tmp
  ERROR_VARIABLE err
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  file(REMOVE ${OUT}.tmp)
  message(FATAL_ERROR "kvrcat failed on ${IN}: ${err}")
endif()
file(RENAME ${OUT}.tmp ${OUT})

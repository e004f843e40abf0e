# Configures and builds the libFuzzer programs with clang in a tree of their own:
#   cmake -DSOURCE=<repo> -DBINARY=<tree> -DCC=clang -DCXX=clang++ -P BuildFuzzers.cmake
# Everything is built with AddressSanitizer and UBSan (any undefined behaviour stops the fuzzer)
# and libFuzzer's coverage, optimised as a fuzzer wants it, with line tables only: a stack still
# shows files and lines, and full debug information would cost the build a sixth more. UBSan's
# check of calls through function pointers is left out: with coverage on, clang 14 cannot compile
# it around coroutines ("Cannot represent a difference across sections").
set(flags "-O1 -gline-tables-only -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-sanitize-recover=undefined")
cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
# A shared machine: at most six jobs.
if(cores GREATER 6)
  set(cores 6)
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} -G Ninja
          -DCMAKE_BUILD_TYPE=Fuzz -DCMAKE_C_COMPILER=${CC} -DCMAKE_CXX_COMPILER=${CXX}
          "-DCMAKE_C_FLAGS=${flags}" "-DCMAKE_CXX_FLAGS=${flags}" "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined"
          -DTIARA_FUZZ_BUILD=ON -DTIARA_BUILD_BENCH=OFF -DTIARA_SANITIZE=OFF -DTIARA_WARNINGS_AS_ERRORS=OFF
  RESULT_VARIABLE configured)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "configuring the fuzzers failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY} --target tiara_fuzzers -j ${cores} RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "building the fuzzers failed")
endif()

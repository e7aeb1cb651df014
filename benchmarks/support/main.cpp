/*
 * Hands the command line to RunBenchmarks and exits with its result.
 */
#include "benchmarks/support/speed_target.h"

int main(int argc, char** argv) { return quarn::RunBenchmarks(argc, argv); }

/*
 * Passes the command line to run_generator, which does not return.
 */
#include "driver/run.h"

int main(int argc, char** argv) { vorne::run_generator(argc, argv); }

/*
 * Creates the RunState first, because run_generator works in it.
 */
#include "driver/run.h"
#include "messages/run_state.h"

int main(int argc, char** argv) {
    vorne::RunState run;
    vorne::run_generator(argc, argv);
}

/*
 * Hands the arguments and standard streams to RunMain and returns its exit code.
 */
#include <iostream>

#include "app/Runner.h"

int main(int argc, char** argv) {
    return Korvanta::App::RunMain(argc, argv, std::cout, std::cerr);
}

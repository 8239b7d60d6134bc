/*
 * Passes the arguments after the program name to LevelTool and returns its exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/command/LevelTool.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return wf::LevelTool::WithStandardCommands().Run(args, std::cout, std::cerr);
}

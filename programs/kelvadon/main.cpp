/*
 * Parses the arguments after the program name, then hands over to the run, whose result becomes
 * the exit status. A bad command line gives 2, help gives 0.
 */
#include <iostream>
#include <string>
#include <vector>

#include "programs/kelvadon/options.hpp"
#include "programs/kelvadon/runner.hpp"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const kelvadon::ParseResult parsed = kelvadon::parse_command_line(args);
    if (!parsed.error.empty()) {
        std::cerr << "kelvadon: " << parsed.error << "\n";
        return 2;
    }
    if (parsed.options.help) {
        std::cout << kelvadon::usage();
        return 0;
    }
    return kelvadon::run(parsed.options);
}

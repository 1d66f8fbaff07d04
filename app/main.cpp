/*
 * Turns the command line into options, then hands the process to the headless or the windowed
 * runner.
 */
#include <string>
#include <vector>

#include "app/headless.h"
#include "app/options.h"
#include "app/window_main.h"

int main(int argc, char** argv) {
    jb::Options options;
    int code = jb::PrepareOptions({argv + 1, argv + argc}, options);
    if (code >= 0) return code;
    return options.headless ? jb::RunHeadless(options) : jb::RunWindowed(options);
}

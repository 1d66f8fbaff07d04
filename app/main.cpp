#include <cstring>
#include <string>
#include <vector>

#include "app/headless.h"
#include "app/window_main.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (const std::string& a : args)
        if (a == "--headless") return jb::RunHeadless(args);
    return jb::RunWindowed(args);
}

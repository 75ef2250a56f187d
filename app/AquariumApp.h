#pragma once

// The program's entry: one copy per user, then the full-screen frame.
class AquariumApp {
public:
    // Runs the program and returns its exit status.
    int run(int argc, char** argv);
};

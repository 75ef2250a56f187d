/*
 * Passes argc and argv to AquariumApp::run and returns its status.
 */
#include "app/AquariumApp.h"

int main(int argc, char** argv) {
    AquariumApp app;
    return app.run(argc, argv);
}

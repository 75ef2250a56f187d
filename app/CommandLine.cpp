/*
 * Builds a CommandLine from the argument list. Each argument loses one or two leading dashes and
 * any "=value", then is matched against the program's options, Qt's options and Qt's flags. Qt's
 * options are checked only for a value and then skipped. The first wrong argument, --help or
 * --version ends the scan at once. After the scan, the display mode is settled from the window id,
 * -root and XSCREENSAVER_WINDOW.
 */
#include "app/CommandLine.h"

#include <cerrno>
#include <cstdlib>

namespace {

// Long options may be written with one dash or two, as XScreenSaver and
// GNU programs do; "--window-id=ID" is taken as well as "--window-id ID".
std::string withoutDashes(const std::string& arg) {
    // Both tests check for a prefix: "--fps" and "-fps" give "fps", while "fps", "-" and "--" give
    // an empty name, which the loop reports as an unexpected argument.
    if (arg.rfind("--", 0) == 0) return arg.substr(2);
    if (arg.rfind('-', 0) == 0) return arg.substr(1);
    return {};
}

// Qt's own options, which the application object takes off the command
// line after us: those followed by a value, then those standing alone.
constexpr const char* kQtOptionsWithValue[] = {"platform", "display",         "style",
                                               "plugin",   "qwindowgeometry", "qwindowtitle"};
constexpr const char* kQtFlags[] = {"reverse", "sync"};

template <std::size_t N>
bool isOneOf(const std::string& name, const char* const (&names)[N]) {
    for (const char* n : names)
        if (name == n) return true;
    return false;
}

CommandLine usage(std::string problem) {
    CommandLine line;
    line.action = CommandLine::Action::Usage;
    line.problem = std::move(problem);
    return line;
}

}  // namespace

std::optional<unsigned long> parseWindowId(const std::string& text) {
    // A sign is refused here because strtoul would accept one and wrap a negative number to a
    // large value.
    if (text.empty() || text[0] == '-' || text[0] == '+') return std::nullopt;
    // Hex needs something after the prefix: "0x" alone is read as decimal, stops at the 'x' and is
    // refused by the end check.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const char* digits = text.c_str() + (hex ? 2 : 0);
    // strtoul would skip a leading space, so a space is refused here, as is an empty digit string.
    if (*digits == '\0' || *digits == ' ') return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const unsigned long value = std::strtoul(digits, &end, hex ? 16 : 10);
    // X ids are 29 bits; anything above 32 bits is a typing slip.
    if (errno != 0 || *end != '\0' || value == 0 || value > 0xFFFFFFFFul) return std::nullopt;
    return value;
}

CommandLine parseCommandLine(const std::vector<std::string>& arguments,
                             const char* saverWindowVariable) {
    CommandLine line;
    bool root = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        std::string name = withoutDashes(arg);
        std::optional<std::string> attached;
        // "--window-id=0x2a00007" splits into the name "window-id" and the attached value
        // "0x2a00007". This lets each flag tell whether it was given a value.
        if (const auto eq = name.find('='); eq != std::string::npos) {
            attached = name.substr(eq + 1);
            name.erase(eq);
        }
        // Uses the attached value if there is one; otherwise it consumes the next argument by
        // advancing i, so the loop never reads that argument as an option.
        const auto value = [&]() -> std::optional<std::string> {
            if (attached) return attached;
            if (i + 1 < arguments.size()) return arguments[++i];
            return std::nullopt;
        };
        if (name.empty()) return usage("unexpected argument '" + arg + "'");
        // Help and version return at once, so later arguments, even wrong ones, are never checked.
        if ((name == "help" || name == "h") && !attached) {
            line.action = CommandLine::Action::Help;
            return line;
        }
        if (name == "version" && !attached) {
            line.action = CommandLine::Action::Version;
            return line;
        }
        // A flag written with a value, such as "--fps=1", or "--platform=xcb" for a Qt option,
        // falls through to the last branch and is refused as unknown.
        if (name == "fps" && !attached) {
            line.showFps = true;
        } else if (name == "window" && !attached) {
            line.display = CommandLine::Display::Window;
        } else if (name == "root" && !attached) {
            root = true;
        } else if (name == "window-id") {
            const auto text = value();
            if (!text) return usage("'" + arg + "' needs a window id");
            const auto id = parseWindowId(*text);
            if (!id) return usage("'" + *text + "' is no window id");
            line.saverWindow = id;
        } else if (isOneOf(name, kQtOptionsWithValue) && !attached) {
            if (!value()) return usage("'" + arg + "' needs a value");
        } else if (!isOneOf(name, kQtFlags) || attached) {
            return usage("unknown option '" + arg + "'");
        }
    }
    // An explicit id wins over --window, -root and the variable; if it is given twice, the last
    // one counts.
    if (line.saverWindow) {
        line.display = CommandLine::Display::Saver;
        return line;
    }
    // XScreenSaver sets the variable for its hacks; -root then means the
    // window it names (its own full-screen window), not the real root.
    const auto fromVariable =
        saverWindowVariable ? parseWindowId(saverWindowVariable) : std::nullopt;
    // Example: XSCREENSAVER_WINDOW=0x2a00007 with no options gives screensaver mode in that
    // window, and with --window the variable is ignored. -root with the variable unset or
    // unreadable leaves saverWindow empty, which means the root window.
    if (root || (fromVariable && line.display != CommandLine::Display::Window)) {
        line.display = CommandLine::Display::Saver;
        line.saverWindow = fromVariable;
    }
    return line;
}

std::string usageText(const std::string& programPath) {
    // An empty program path falls back to the name "marlune".
    const std::string name = programPath.empty() ? "marlune" : programPath;
    return "Usage: " + name +
           " [OPTION]...\n"
           "A 3D aquarium for the desktop. With no option it covers the primary screen.\n"
           "\n"
           "  --window           show the aquarium in an ordinary 1280 x 720 window\n"
           "  --root             screensaver mode: draw the tank alone on the root window\n"
           "                     (or the window named by XSCREENSAVER_WINDOW)\n"
           "  --window-id ID     screensaver mode: draw the tank alone into the X window\n"
           "                     ID (hex with 0x, or decimal)\n"
           "  --fps              show the frame rate in the bottom-left corner\n"
           "  --help             show this help and exit\n"
           "  --version          show the version and exit\n"
           "\n"
           "Options may be written with one dash, as XScreenSaver passes them.\n"
           "In screensaver mode the tank reads the settings but never writes them;\n"
           "SIGTERM ends it.\n";
}

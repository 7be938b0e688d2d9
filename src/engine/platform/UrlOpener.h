#pragma once
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace eng {

// Opens URLs (web pages, mailto:) with the desktop's opener, started directly with an argument vector:
// the URL is one argument and never passes through a shell.
class UrlOpener {
public:
    // False when the URL is refused (empty, starts with '-', holds control characters) or nothing could start.
    // `finished`, when given, hears on the main thread whether the opener did its work: false at once when
    // Open fails, else once the opener exits (false when it exits with an error, e.g. no browser).
    static bool Open(const std::string& url, std::function<void(bool opened)> finished = {});

    // The opener command, default {"xdg-open"}; the URL is appended as the last argument.
    static void SetCommand(std::vector<std::string> command);
    static std::vector<std::string> ArgumentVector(const std::string& url);
    static bool IsAcceptable(const std::string& url);

    // A test double: when set, Open hands the URL to it instead of starting anything.
    using Handler = std::function<bool(const std::string& url)>;
    static void SetHandler(Handler handler);

    // Starts argv[0] (looked up on PATH) with these arguments; the child's id, or -1.
    static pid_t Spawn(const std::vector<std::string>& argv);
};

}  // namespace eng

/*
 * Runs measurements in forked children or as separate programs, collects their named figures, and
 * prints per-variant medians. measureInChild has the child compute its figures, add its peak
 * memory, and write "name value" lines to a pipe. The parent reads those lines until end of file
 * and parses them back into a map. printMedians gathers every figure name across all variants and
 * prints each variant's median for each name.
 */
#include "ChildMeasure.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lindquay::bench {

Figures measureInChild(const std::function<Figures()>& measurement) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return {};
    }
    // Flushes stdio first so that buffered output is not written twice, once by each process after
    // the fork.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        Figures figures = measurement();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        figures["peak_mib"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
        std::ostringstream out;
        for (const auto& [name, value] : figures) {
            out << name << ' ' << value << '\n';
        }
        const std::string text = out.str();
        (void)!write(pipeEnds[1], text.data(), text.size());
        // _exit skips atexit handlers and static destructors, which belong to the parent's state.
        _exit(0);
    }
    // The parent must close its own write end, or the read below would never see end of file.
    close(pipeEnds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipeEnds[0]);
    waitpid(child, nullptr, 0);
    Figures figures;
    std::istringstream in(text);
    std::string name;
    double value = 0;
    // If the child failed before writing, the text is empty and so is the map; callers test for
    // their own keys.
    while (in >> name >> value) {
        figures[name] = value;
    }
    return figures;
}

Figures measureProgram(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    std::fflush(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        // execv does no PATH search, so the first argument must be a path; a failed exec exits
        // 127.
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child) {
        return {{"exit_code", -1}};
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return {{"seconds", seconds},
            {"peak_mib", static_cast<double>(usage.ru_maxrss) / 1024.0},
            {"exit_code", WIFEXITED(status) ? WEXITSTATUS(status) : -1}};
}

double median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    // {3,1,2} sorts to 1,2,3 and gives 2; {4,1,3,2} sorts to 1,2,3,4 and gives (2+3)/2 = 2.5.
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void printMedians(const std::vector<std::pair<std::string, std::vector<Figures>>>& variants) {
    // A sorted set puts the columns in the same order for every variant; a variant without a
    // figure prints nothing for it.
    std::set<std::string> names;
    for (const auto& [variant, runs] : variants) {
        for (const Figures& run : runs) {
            for (const auto& [name, value] : run) {
                names.insert(name);
            }
        }
    }
    for (const auto& [variant, runs] : variants) {
        std::printf("%-28s", variant.c_str());
        for (const std::string& name : names) {
            std::vector<double> values;
            for (const Figures& run : runs) {
                if (const auto found = run.find(name); found != run.end()) {
                    values.push_back(found->second);
                }
            }
            if (!values.empty()) {
                std::printf("  %s=%.3f", name.c_str(), median(values));
            }
        }
        std::printf("   (median of %zu runs)\n", runs.size());
    }
}

} // namespace lindquay::bench

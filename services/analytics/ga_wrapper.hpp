#pragma once

#include <string>
#include <vector>

// The analytics front: one operation per named event. This build records each event by name
// (for tests and the log); routing to the analytics services arrives with them.
class GAWrapper {
public:
    static void DE_Enter();
    static void ShowInter1st();
    static void ShowInter1stComplete();
    static void ShowInter1stBox();

    // The names reported so far in this run, oldest first.
    static const std::vector<std::string>& Reported();

private:
    static void Report(const std::string& name);
};

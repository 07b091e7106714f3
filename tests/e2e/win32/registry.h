// Every scenario by the name the command line gives it. Each scenario file
// enters its own, so a new file of scenarios touches no other.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <utility>

namespace e2e {

class Program;
using Scenario = void (*)(Program&);

const std::map<std::wstring, Scenario>& Scenarios();

// At namespace scope in a scenario file: const Registration r{{L"name", Fn}, ...};
struct Registration {
    Registration(std::initializer_list<std::pair<const wchar_t*, Scenario>> scenarios);
};

}  // namespace e2e

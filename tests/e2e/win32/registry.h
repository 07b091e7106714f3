// Every scenario by the name the command line gives it. Each scenario file
// enters its own, so a new file of scenarios touches no other.
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>

namespace e2e {

class Program;
using Scenario = std::function<void(Program&)>;

const std::map<std::wstring, Scenario>& Scenarios();

void Register(const std::wstring& name, Scenario scenario);

// At namespace scope in a scenario file: const Registration r{{L"name", Fn}, ...};
struct Registration {
    Registration(std::initializer_list<std::pair<const wchar_t*, void (*)(Program&)>> scenarios);
};

}  // namespace e2e

#include "registry.h"

#include <cstdio>
#include <cstdlib>

namespace e2e {

namespace {

// Built on first use: the files' registrations run in no set order.
std::map<std::wstring, Scenario>& Table() {
    static std::map<std::wstring, Scenario> table;
    return table;
}

}  // namespace

const std::map<std::wstring, Scenario>& Scenarios() { return Table(); }

void Register(const std::wstring& name, Scenario scenario) {
    if (!Table().emplace(name, std::move(scenario)).second) {
        // Two files claiming one name would run whichever came first.
        fwprintf(stderr, L"scenario %ls registered twice\n", name.c_str());
        std::abort();
    }
}

Registration::Registration(std::initializer_list<std::pair<const wchar_t*, void (*)(Program&)>> scenarios) {
    for (const auto& [name, scenario] : scenarios) Register(name, scenario);
}

}  // namespace e2e

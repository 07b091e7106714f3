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

Registration::Registration(std::initializer_list<std::pair<const wchar_t*, Scenario>> scenarios) {
    for (const auto& [name, scenario] : scenarios)
        if (!Table().emplace(name, scenario).second) {
            // Two files claiming one name would run whichever came first.
            fwprintf(stderr, L"scenario %ls registered twice\n", name);
            std::abort();
        }
}

}  // namespace e2e

#include "base/Port.h"

#include <cxxabi.h>
#include <algorithm>
#include <cstdlib>

namespace {
// Never destroyed: a port made in a static object may end after this list
// would have, and must still find it.
std::vector<const PortEntry*>& enlisted() {
    static auto* list = new std::vector<const PortEntry*>;
    return *list;
}
}  // namespace

PortEntry::PortEntry(const std::type_info& interface, const char* name, PortPlace where)
    : interface_(interface), name_(name), where_(where) {
    enlisted().push_back(this);
}

PortEntry::~PortEntry() {
    auto& list = enlisted();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

std::string PortEntry::name() const {
    if (name_) return name_;
    int status = 0;
    char* readable = abi::__cxa_demangle(interface_.name(), nullptr, nullptr, &status);
    std::string result = status == 0 && readable ? readable : interface_.name();
    std::free(readable);
    return result;
}

std::string PortEntry::joinedAreas(const std::vector<const char*>& areas) {
    std::string result;
    for (const char* area : areas) result += (result.empty() ? "" : ", ") + std::string(area ? area : "-");
    return result;
}

namespace PortCensus {
namespace {
// Set only while an area's install function runs.
const char* installing = nullptr;
}  // namespace

std::vector<const PortEntry*> ports() { return enlisted(); }

Registration installArea(const char* area, Registration (*install)()) {
    struct Restore {
        const char* outer;
        ~Restore() { installing = outer; }
    } restore{std::exchange(installing, area)};
    return install();
}

const char* installingArea() { return installing; }
}  // namespace PortCensus

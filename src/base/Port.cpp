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

namespace PortCensus {
std::vector<const PortEntry*> ports() { return enlisted(); }
}  // namespace PortCensus

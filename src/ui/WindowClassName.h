#pragma once
#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

// The plain class name of a type ("MessageBoxOK"): window templates are named after the
// class of their window component.
inline std::string ClassNameOf(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && d ? std::string(d.get()) : std::string(type.name());
    size_t colons = full.rfind("::");
    return colons == std::string::npos ? full : full.substr(colons + 2);
}

template <class T>
std::string ClassNameOf() {
    return ClassNameOf(typeid(T));
}

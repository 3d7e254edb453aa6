#pragma once
#include <string>

// Build-wide identifiers.
class BuildSettings {
public:
    // Prefix of every store product id.
    static inline const std::string ApplicationId = "vessar.orinthavelglimrise.";
};

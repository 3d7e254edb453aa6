#pragma once
#include <string>
#include <vector>

// Named sorting layers, drawn in the order they were added; "Default" is first.
class SortingLayer {
public:
    // The draw rank of a layer name; an unknown name ranks as "Default".
    static int GetLayerValueFromName(const std::string& name);
    static bool Exists(const std::string& name);
    // Appends a layer (drawn after every existing one); nothing when it exists.
    static void Add(const std::string& name);
    static const std::vector<std::string>& All();
};

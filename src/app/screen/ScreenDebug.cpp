/*
 * Keeps recent lines in a queue and rebuilds the panel's whole text whenever one is added. The
 * static Log reaches the panel that woke last and drops the line when there is none.
 */
#include "app/screen/ScreenDebug.h"
#include "app/startup/BuildSettings.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/render/TextMesh.h"

void ScreenDebug::Awake() {
    internalDebugText = GetComponent<TextMesh>();
    instance = this;
    DontDestroyOnLoad(gameObject());
    Debug::Log("Screen debug init");
    Debug::Log("Shop app id: " + BuildSettings::ApplicationId);
}

void ScreenDebug::Log(const std::string& line) {
    if (ScreenDebug* p = instance.get()) p->Append(line);
}

void ScreenDebug::Append(const std::string& line) {
    debugStrings.push_back(line);
    while (static_cast<int>(debugStrings.size()) > maxLines) debugStrings.pop_front();
    std::string text;
    for (auto& s : debugStrings) text += ">" + s + "\n";
    // Pads with empty prompts so the text keeps its height: 2 lines with a maxLines of 30 get 28
    // more.
    for (int i = static_cast<int>(debugStrings.size()); i < maxLines; ++i) text += ">\n";
    if (TextMesh* t = internalDebugText.get()) t->text = text;
}

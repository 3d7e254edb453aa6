/*
 * Mirrors another object's text onto this one, whichever of the two text components each of them
 * has. Update writes text and size only when the source's text differs from myText, so a change of
 * size alone is not picked up; the alpha is refreshed every frame. Start fills myText from the
 * object's own text, so nothing is copied while the two already agree.
 */
#include "effects/CopyText.h"
#include "engine/GameObject.h"
#include "engine/render/TextMesh.h"
#include "engine/render/UIText.h"

namespace {
// A text as either kind of text component reads it; neither: empty, size 1, opaque black.
struct TextView {
    std::string text;
    float size = 1;
    Color color = Color::black();
};

// UIText wins when an object has both components; the write functions keep the same order.
TextView Read(GameObject* go) {
    TextView v;
    if (!go) return v;
    if (auto* ui = go->GetComponent<UIText>()) return {ui->text, ui->fontSize, ui->color};
    if (auto* mesh = go->GetComponent<TextMesh>()) return {mesh->text, static_cast<float>(mesh->fontSize), mesh->color};
    return v;
}

void WriteText(GameObject* go, const std::string& text, float size) {
    if (auto* ui = go->GetComponent<UIText>()) {
        ui->text = text;
        ui->fontSize = size;
    } else if (auto* mesh = go->GetComponent<TextMesh>()) {
        mesh->text = text;
        // The fraction is cut off: 12.7 becomes 12.
        mesh->fontSize = static_cast<int>(size);
    }
}

void WriteColor(GameObject* go, const Color& c) {
    if (auto* ui = go->GetComponent<UIText>()) ui->color = c;
    else if (auto* mesh = go->GetComponent<TextMesh>()) mesh->color = c;
}
}  // namespace

// "<color=red>Hi</color>" becomes "Hi". An opening tag without its '>' leaves the text unchanged.
std::string CopyText::removeRichText(const std::string& text) {
    std::string s = text;
    size_t open = s.find("<color=");
    if (open == std::string::npos) return s;
    size_t close = s.find('>', open);
    if (close == std::string::npos) return s;
    s.erase(open, close - open + 1);
    size_t end = s.find("</color>");
    if (end != std::string::npos) s.erase(end, 8);
    return s;
}

void CopyText::Start() { myText = Read(gameObject()).text; }

void CopyText::Update() {
    GameObject* source = copyFrom.get();
    if (!source) return;
    TextView src = Read(source);
    if (!myText || *myText != src.text) {
        myText = src.text;
        WriteText(gameObject(), disableRichText ? removeRichText(src.text) : src.text, src.size);
    }
    // The object keeps its own red, green and blue; only the alpha follows the source, at 60
    // percent.
    Color own = Read(gameObject()).color;
    WriteColor(gameObject(), Color(own.r, own.g, own.b, src.color.a * 0.6f));
    // Local scale and rotation are comparable only under the same parent.
    if (source->transform()->parent() == transform()->parent()) {
        transform()->localScale = source->transform()->localScale;
        transform()->localEulerAngles = source->transform()->localEulerAngles;
    }
}

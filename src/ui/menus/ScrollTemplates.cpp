#include <string>
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "ui/buttons/UIButton.h"
#include "ui/menus/About.h"
#include "ui/menus/HowToPlay.h"
#include "ui/menus/MenuTemplates.h"
#include "ui/templates/WindowLook.h"
#include "ui/widgets/UIScrollView.h"

using namespace WindowLook;

namespace {
// The scroll camera shows 1.42 times the back sprite's size (the window's own rule), so the
// sprite that defines the area is this much smaller than the area and is not drawn.
constexpr float kAreaFactor = 1.42f;
constexpr float kAreaWidth = 8.9f, kAreaHeight = 9.0f;
constexpr Color kLinkInk{0.12f, 0.35f, 0.75f, 1};

struct ScrollParts {
    GameObject* container = nullptr;
};

// Panel, text area with its own camera, bar and bubble, and the container of the texts.
template <class T>
T* ScrollWindow(const char* name, GameObject*& root, ScrollParts& parts) {
    root = GameObject::Create(name);
    T* w = root->AddComponent<T>();
    w->transitionInTime = 0.3f;
    w->transitionOutTime = 0.25f;
    // No elastic slide-in: the text would follow the overshoot and open scrolled.
    w->slide = false;
    AddPanel(root, PanelSize::Tall);
    w->closeButton = AddCloseButton(root, PanelSize::Tall);
    AddSprite(root, "Well", "scroll_well", {0, 0, -0.5f});
    w->backSprite = AddSprite(root, "TextArea", "scroll_area", {0, 0, -0.6f})->gameObject();

    GameObject* camGo = Child(root, "ScrollCamera", {0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    cam->depth = 5;
    cam->clearFlags = CameraClearFlags::Nothing;
    cam->cullingMask = 1 << LayerMask::AddLayer(UIScrollableText::kTextLayer);
    w->scrollCamera = cam;

    // A still box over the visible text: links scrolled out of it cannot be pressed.
    GameObject* view = Child(root, "Viewport", {0, 0, -1});
    view->AddComponent<UIScrollView>()->SetEnabled(false);
    view->AddComponent<BoxCollider2D>()->size = {kAreaWidth, kAreaHeight};
    view->layer = LayerMask::NameToLayer("Ignore Raycast");
    parts.container = Child(view, "TextContainer", {0, kAreaHeight / 2, 0});
    w->textContainer = parts.container;

    GameObject* bar = AddSprite(root, "ScrollBar", "scroll_bar", {kAreaWidth / 2 + 0.33f, -0.2f, -1})->gameObject();
    bar->AddComponent<BoxCollider2D>()->size = {0.6f, kAreaHeight - 0.4f};
    w->scrollBar = bar;
    GameObject* bubble = AddSprite(root, "ScrollBubble", "scroll_bubble", {kAreaWidth / 2 + 0.33f, 0, -1.1f})->gameObject();
    bubble->AddComponent<BoxCollider2D>()->size = {0.8f, 0.8f};
    w->scrollBubble = bubble;
    return w;
}

TextMesh* Paragraph(GameObject* container, const std::string& name, float em, Color color, float y = 0) {
    TextMesh* t = AddText(container, name, "", {0, y, 0}, em, color);
    t->anchor = TextAnchor::MiddleCenter;
    return t;
}

void PutOnTextLayer(GameObject* container) {
    int layer = LayerMask::AddLayer(UIScrollableText::kTextLayer);
    struct Walk {
        static void Run(GameObject* g, int l) {
            g->layer = l;
            for (Transform* c : g->transform()->children()) Run(c->gameObject(), l);
        }
    };
    Walk::Run(container, layer);
}

GameObject* BuildAbout() {
    GameObject* root;
    ScrollParts parts;
    About* w = ScrollWindow<About>("About", root, parts);
    GameObject* c = parts.container;
    // Entries 0 to 22 in reading order; the addresses are links.
    // Sizes that keep each entry's wrap width (24, 28 or 66 characters) inside the area.
    constexpr float kHead = 0.6f, kBody = 0.46f, kSmall = 0.22f;
    const float kEm[23] = {kHead, kHead, kBody, kBody, kBody, kBody, kBody, kBody, kBody, kBody, kBody, kHead,
                           kBody, kSmall, kBody, kSmall, kBody, kBody, kBody, kBody, kBody, kBody, kBody};
    using Open = void (About::*)();
    struct Link { int index; Open open; };
    const Link kLinks[] = {{6, &About::OpenSupport},       {8, &About::OpenTerms},  {10, &About::OpenPrivacy},
                           {18, &About::OpenCaliforniaPrivacyRights}, {20, &About::OpenDNSMI},
                           {22, &About::OpenChildrenPrivacyPolicy}};
    for (int i = 0; i < 23; ++i) {
        bool link = false;
        for (const Link& l : kLinks) link = link || l.index == i;
        TextMesh* t = Paragraph(c, "Text" + std::to_string(i), kEm[i], link ? kLinkInk : kInk, i == 0 ? 3.5f - 0.7f : 0);
        w->texts.emplace_back(t);
        w->elements.emplace_back(t->gameObject());
        if (i == 10 || i == 16) {
            GameObject* r = AddSprite(c, "Rule" + std::to_string(i), "scroll_rule", {0, 0, 0})->gameObject();
            w->elements.emplace_back(r);
        }
    }
    for (const Link& l : kLinks) {
        GameObject* go = w->texts[l.index]->gameObject();
        go->AddComponent<BoxCollider2D>()->size = {9.5f, 0.7f};
        auto* b = go->AddComponent<UIButton>();
        Open open = l.open;
        b->OnPress.Add([w, open] { (w->*open)(); });
        w->links.emplace_back(b);
    }
    // The maker's home page sits under the credits.
    GameObject* home = w->texts[12]->gameObject();
    home->AddComponent<BoxCollider2D>()->size = {9.5f, 0.7f};
    auto* hb = home->AddComponent<UIButton>();
    hb->OnPress.Add([w] { w->OpenVessar(); });
    w->links.emplace_back(hb);
    PutOnTextLayer(c);
    return root;
}

GameObject* BuildHowToPlay() {
    GameObject* root;
    ScrollParts parts;
    HowToPlay* w = ScrollWindow<HowToPlay>("HowToPlay", root, parts);
    GameObject* c = parts.container;
    // A small ornament heads the rules, so the first paragraph (of any length) starts in
    // view: the stacking places the first element by its middle.
    w->elements.emplace_back(AddSprite(c, "Ornament", "scroll_ornament", {0, 1.5f - 0.6f, 0})->gameObject());
    for (int i = 0; i < 10; ++i) {
        TextMesh* t = Paragraph(c, "Text" + std::to_string(i), 0.5f, kInk);
        w->texts.emplace_back(t);
        w->elements.emplace_back(t->gameObject());
    }
    PutOnTextLayer(c);
    return root;
}
}  // namespace

void RegisterScrollTextTemplates() {
    Templates::Register("UIPrefabs/Dialogs/About", BuildAbout);
    Templates::Register("UIPrefabs/Dialogs/HowToPlay", BuildHowToPlay);
}

#include "board/kinds/DressFragment.h"
#include "board/level/LevelData.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

void DressFragment::SetGraphics() {
    Transform* t = transform();
    if (!t) return;
    const std::pair<const char*, uint32_t> looks[] = {
        {"spool", LevelData::DRESS_SPOOL}, {"cloth", LevelData::DRESS_CLOTH}, {"ribbon", LevelData::DRESS_RIBBON}};
    for (auto& [name, code] : looks)
        if (Transform* c = t->Find(name)) c->gameObject()->SetActive(code == type);
}

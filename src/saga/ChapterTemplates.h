#pragma once

class GameObject;

// The 21 chapter templates ("Saga/Chapters/Chapter00" on): each holds its road, the control
// points of its path, "ChapterLevels" with its icons laid along the path, and "CameraPath".
class ChapterTemplates {
public:
    static void Register();
    static GameObject* Build(int chapter);
};

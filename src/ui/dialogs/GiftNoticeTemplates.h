#pragma once

// Registers the templates of the gift and reward notices ("UIPrefabs/Dialogs/...").
void RegisterGiftNoticeTemplates();

// Host menu items and the handler that owns them and hands them their messages.
#pragma once
#include <vector>

#include "AIMenu.h"

class Qel_AIPlugin;

class Qel_AIMenu {
 public:
  explicit Qel_AIMenu(Qel_AIPlugin* plugin);
  explicit Qel_AIMenu(AIMenuItemHandle handle);
  virtual ~Qel_AIMenu();
  virtual AIErr GoMenuItem(AIMenuMessage* message);
  virtual AIErr UpdateMenuItem(AIMenuMessage* message);

  AIMenuItemHandle GetAIMenuItemHandle() const { return fHandle; }

 protected:
  AIMenuItemHandle fHandle = nullptr;
  Qel_AIPlugin* fPlugin = nullptr;
};

class Qel_AIMenuHandler {
 public:
  Qel_AIMenuHandler();
  virtual ~Qel_AIMenuHandler();

  AIErr AddMenuItem(Qel_AIMenu& item);
  AIErr RemoveMenuItem(Qel_AIMenu* item);
  AIErr AIMessageHandler(const char* caller, const char* selector, void* message);

 private:
  std::vector<Qel_AIMenu*> fItems;
};

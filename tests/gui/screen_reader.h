// What a screen reader does to a check box or an option button: it toggles
// the box through the accessibility interface, which changes the box's state
// without a click.
#pragma once

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <gtest/gtest.h>

namespace dravenhol::test {

inline void toggle_as_screen_reader(QAbstractButton* box) {
  ASSERT_NE(box, nullptr);
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
  ASSERT_NE(accessible, nullptr) << box->objectName().toStdString();
  QAccessibleActionInterface* actions = accessible->actionInterface();
  ASSERT_NE(actions, nullptr) << box->objectName().toStdString();
  ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()))
      << box->objectName().toStdString();
  actions->doAction(QAccessibleActionInterface::toggleAction());
}

}  // namespace dravenhol::test

#pragma once

// What a screen reader finds of an object that has no children and no Qt
// object behind it, such as a windowless picture or a window's notification:
// each says what it is, and this answers for the children it does not have.

#include "platform_internal.h"

#include <QAccessibleInterface>

namespace velorina::detail {

class ChildlessAccessible : public QAccessibleInterface {
public:
    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    // Nothing lies on it, at any point it may be asked about.
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    // What it says comes from the program, never from a screen reader.
    void setText(QAccessible::Text, const QString&) override {}
};

}  // namespace velorina::detail

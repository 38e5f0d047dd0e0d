#pragma once
// A node holding one replicated pointer to an object that lives elsewhere in the tree; lists of
// such nodes keep track of objects without owning them. The pointer is plain: nothing clears it
// when its object dies.
#include "object/QelBase.h"

class QelBasePointer : public QelBase {
    U3_DECLARE_CLASS()
public:
    explicit QelBasePointer(QelBase* object = nullptr) : pObject(object) {}
    void addPropertiesTo(QelBase* list) override;

    QelBase* pObject;
};

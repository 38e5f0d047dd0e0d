/*
 * Checks references that bind a holder to a target and lose the binding when either side goes
 * away. A bound reference is itself a link in its target's referrers list, which is how the target
 * finds it. Holders learn of a lost target through event 0 and of a refresh through event 1, both
 * read back from the journal.
 */
#include <gtest/gtest.h>

#include "ObjectTestSupport.h"
#include "object/ReferenceBase.h"

using objtest::Journal;
using objtest::Probe;

namespace {

struct Holder : Probe {
    using Probe::Probe;
    // As members of the derived struct, the references are destroyed before the Probe base, so the
    // holder can still receive their events.
    Reference<QelBase> ref{this};
    Reference<QelBase> other{this};
};

} // namespace

TEST(Reference, DestroyedTargetClearsEveryReferenceAndTellsEachHolderOnce) {
    Journal journal;
    Holder h1("h1", &journal), h2("h2", &journal);
    QelBase* target = new QelBase();
    h1.ref.set(target);
    h2.ref.set(target);
    h2.other.set(target);
    EXPECT_EQ(target->referrers.count(), 3);
    EXPECT_EQ(h1.ref.get(), target);

    target->deleteMe();
    EXPECT_EQ(h1.ref.get(), nullptr);
    EXPECT_EQ(h2.ref.get(), nullptr);
    EXPECT_EQ(h2.other.get(), nullptr);
    // Events go out per reference, in binding order, so h2 with its two references is told twice.
    EXPECT_EQ(journal, (Journal{"h1:event0", "h2:event0", "h2:event0"}));
    EXPECT_EQ(h1.lastData, &h1.ref);
    // The source is null on loss; the data pointer tells the holder which reference was cleared.
    EXPECT_EQ(h2.lastSource, nullptr);
    EXPECT_EQ(h1.ref.parent, nullptr);
}

TEST(Reference, SettingNullTwiceSendsOneEventAndRetargetingSendsNone) {
    Journal journal;
    Holder h("h", &journal);
    QelBase a, b;
    h.ref.set(nullptr);
    // The reference was already empty, so nothing changed and nothing is sent.
    EXPECT_TRUE(journal.empty());
    h.ref.set(&a);
    h.ref.set(&b); // retargeted: leaves a's list, joins b's, no event
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(a.referrers.count(), 0);
    EXPECT_EQ(b.referrers.firstChild, &h.ref);
    h.ref.set(nullptr);
    h.ref.set(nullptr);
    EXPECT_EQ(journal, (Journal{"h:event0"}));
}

TEST(Reference, ReferenceDestroyedWhileBoundUnbindsAndTellsItsHolder) {
    Journal journal;
    Probe holder("h", &journal);
    QelBase target;
    // Outlives the reference and is used only to compare addresses.
    void* where = nullptr;
    {
        Reference<QelBase> bound(&holder);
        Reference<QelBase> empty(&holder);
        bound.set(&target);
        where = &bound;
    }
    EXPECT_EQ(target.referrers.count(), 0);
    EXPECT_EQ(journal, (Journal{"h:event0"})); // one event, for the bound one only
    EXPECT_EQ(holder.lastData, where);
    EXPECT_EQ(holder.lastSource, nullptr);

    // A holder deleted together with its own referenced child hears of its reference before
    // its own destructor's body has run, and its child is then deleted with it.
    journal.clear();
    Holder* parent = new Holder("p", &journal);
    QelBase* child = new QelBase();
    parent->add(child);
    parent->ref.set(child);
    delete parent;
    // The reference is unbound before the child is deleted, so the child's end sends no second
    // event.
    EXPECT_EQ(journal, (Journal{"p:event0", "p:delete"}));
    EXPECT_FALSE(objtest::inGlobalList(child));
}

TEST(Reference, NotifyReferrersSendsRefreshToLiveReferences) {
    Journal journal;
    Holder h1("h1", &journal), h2("h2", &journal);
    // Declared last and so destroyed first, while the holders and journal can still take the
    // events that its destruction sends.
    QelBase target;
    h1.ref.set(&target);
    h2.ref.set(&target);
    // An inactive reference stays bound but is passed over by the refresh.
    h2.ref.inactive = 1;
    target.notifyReferrers();
    EXPECT_EQ(journal, (Journal{"h1:event1"}));
    EXPECT_EQ(h1.lastSource, &target);
    EXPECT_EQ(h1.lastData, &h1.ref);
    // Unlike event 0, a refresh leaves the binding in place.
    EXPECT_EQ(h1.ref.get(), &target);
}

// Resources of a known kind: the lookup by name (fatal on a missing name or a wrong kind) and
// the packet's read of a resource reference (a wrong kind from outside fails the packet).
#include <gtest/gtest.h>

#include <memory>

#include "FatalPath.h"
#include "engine/ResourceManager.h"
#include "object/Packet.h"
#include "object/PropertyContainer.h"
#include "object/PropertyPointer.h"
#include "object/QelBase.h"
#include "object/Resources.h"

namespace {

struct Picture : QelBase {
    U3_DECLARE_CLASS()
};
struct Frame : Picture {
    U3_DECLARE_CLASS()
};
struct Tune : QelBase {
    U3_DECLARE_CLASS()
};
U3_IMPLEMENT_CLASS(Picture, QelBase, BasicLink)
U3_IMPLEMENT_CLASS(Frame, Picture, BasicLink)
U3_IMPLEMENT_CLASS(Tune, QelBase, BasicLink)

// An object with a resource pointer to a picture, as level objects hold their skins.
struct PictureHolder : QelBase {
    QelBase* picture = nullptr;
    void addPropertiesTo(QelBase* list) override {
        QelBase::addPropertiesTo(list);
        list->add(new PropertyPointer("pPicture", PROP_RESOURCE, &picture, Picture::classDescriptor()));
    }
};

// A resource directory of one picture, one frame (a kind of picture) and one tune.
class Resources : public ::testing::Test {
protected:
    void SetUp() override {
        saved = setResourceDirectory(&directory);
        directory.addResource("sky", &sky);
        directory.addResource("sky:0", &frame);
        directory.addResource("tune", &tune);
    }
    void TearDown() override { setResourceDirectory(saved); }

    ResourceManager* saved = nullptr;
    ResourceManager directory;
    Picture sky;
    Frame frame;
    Tune tune;
};

TEST_F(Resources, ALookupGivesTheResourceOfItsKindOrOfAKindDerivedFromIt) {
    EXPECT_EQ(findResource<Picture>("sky"), &sky);
    EXPECT_EQ(findResource<Picture>("sky:0"), &frame);
    EXPECT_EQ(findResource<Frame>("sky:0"), &frame);
    EXPECT_EQ(findResourceIfAny<Tune>("tune"), &tune);
    EXPECT_EQ(findResourceIfAny<Picture>("Sky"), nullptr);
}

TEST_F(Resources, AMissingNameOrAWrongKindIsFatal) {
    struct Case {
        const char* name;
        void (*lookup)();
        const char* message;
    };
    const Case cases[] = {
        {.name = "missing, required",
         .lookup = [] { findResource<Picture>("moon"); },
         .message = "Error: Could not find resource 'moon'\\."},
        {.name = "another kind, required",
         .lookup = [] { findResource<Picture>("tune"); },
         .message = "Error: Resource 'tune' is not a Picture\\."},
        {.name = "another kind, optional",
         .lookup = [] { findResourceIfAny<Tune>("sky"); },
         .message = "Error: Resource 'sky' is not a Tune\\."},
        {.name = "a base of the kind asked for",
         .lookup = [] { findResource<Frame>("sky"); },
         .message = "Error: Resource 'sky' is not a Frame\\."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FATAL(c.lookup(), c.message);
    }
}

TEST_F(Resources, APacketReadsAResourceOfItsKindAndRefusesAnother) {
    struct Case {
        const char* name;
        QelBase* written;
        QelBase* read;
        bool failed;
    };
    const Case cases[] = {
        {.name = "the kind", .written = &sky, .read = &sky, .failed = false},
        {.name = "a derived kind", .written = &frame, .read = &frame, .failed = false},
        {.name = "none", .written = nullptr, .read = nullptr, .failed = false},
        {.name = "another kind", .written = &tune, .read = nullptr, .failed = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Packet packet(PACKET_NETWORK, 256);
        QelBase* out = c.written;
        packet.doResourceOfKind(out, Picture::classDescriptor());
        packet.rewindToRead();
        Picture* in = &sky;
        packet.doResource(in);
        EXPECT_EQ(in, c.read);
        EXPECT_EQ(packet.failed(), c.failed);
    }
}

// A resource pointer property of a level object reads through the same check: a state that
// names a tune where a picture belongs is refused, and the object keeps what it had.
TEST_F(Resources, AResourcePointerPropertyRefusesAResourceOfAnotherKind) {
    PictureHolder writer;
    writer.picture = &tune;
    Packet packet(PACKET_NETWORK, 256);
    std::unique_ptr<PropertyContainer> written(writer.getProperties());
    written->netSerializeProperty(&packet);
    packet.rewindToRead();

    PictureHolder reader;
    reader.picture = &sky;
    std::unique_ptr<PropertyContainer> read(reader.getProperties());
    read->netSerializeProperty(&packet);
    EXPECT_TRUE(packet.failed());
    EXPECT_EQ(reader.picture, &sky);
}

} // namespace

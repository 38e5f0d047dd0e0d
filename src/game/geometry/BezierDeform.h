#pragma once
// A Bezier path that bends a picture along itself: its skin is a strip that follows the curve,
// cut from a reference image with a thickness profile. Shaped with the path's editor keys;
// every edit rebuilds the strip.
#include "game/geometry/BezierPath.h"

class BezierSkin;
class Quad;

class BezierDeform : public BezierPath {
    U3_DECLARE_CLASS()
public:
    BezierDeform();
    ~BezierDeform() override;

    // Makes a new skin on this path; the settings follow in netPostReplicateGlobal.
    void netPostReplicate() override;
    void netPostReplicateGlobal() override;
    void addPropertiesTo(QelBase* list) override;
    void onEdited() override;
    // A strip laid along segments from an image; without either the editor shows the icon.
    bool hasPicture() const override;
    bool getBrowsableResource(QelBase*** field, RuntimeClass** resourceClass) override;

    // The replicated form of local_construct.
    static void sendConstruct(BezierDeform* deform, Quad* quad);
    // Takes the image and makes a straight path as wide as it.
    void local_construct(Quad* quad);
    // Hands the settings to the skin in a fixed order (the segment count first: it resizes the
    // strip; the image before the thickness settings), then updates the bounds.
    void applySkinSettings();
    // The skin this object made; null before replication.
    BezierSkin* skin() const;

    // The most vertex pairs along the path; a file asking for more is refused (fewer than the
    // skin's least are taken as the least): the skin's vertex buffer is sized by the count, and
    // 4,096 pairs bend a path far longer than any level holds smoothly.
    static constexpr int MAX_SEGMENTS = 4096;

    Quad* pRefQuad = nullptr;
    int deformSegments = 8;
    bool bSkinMap1to1 = false;
    float skinThicknessScale = 1.0f;
    float skinBulge = 0.0f;
    float skinOffcenter = 0.5f;

private:
    BezierSkin* ownSkin = nullptr;
    // The missing image is reported once per object.
    bool bReportedNoImage = false;
};

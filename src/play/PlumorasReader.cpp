#include "play/PlumorasReader.h"

#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "play/Cloud.h"

void PlumorasReader::InstantiatePlumoras(const std::vector<FruitData>& records) {
    Cloud* dropper = cloud.Get();
    if (!dropper) return;
    for (const FruitData& record : records) {
        Plumora* pm = dropper->GetANewPM(dropper->tans_PlumoraParent.Get());
        if (!pm) return;
        pm->SetFruitData(record);
        pm->EnablePlumora({0, 0});
        pm->node().SetLocalScale({kRestoreStartScale, kRestoreStartScale, 0});
        eng::tween::Scale(eng::Handle<eng::Node>(pm->GetNode()), 1.0f, kRestorePopTime);
    }
}

void PlumorasReader::RemapReferences(const eng::CloneMap& map) { cloud = map.Remap(cloud); }

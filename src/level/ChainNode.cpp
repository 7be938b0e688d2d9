/*
 * Looks up the link's physics and canvas parts on its own node. Sleep reaches the body at once,
 * while waking goes through a routine that finds the body again one frame later and does nothing
 * if it is gone by then.
 */
#include "level/ChainNode.h"

#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"

void ChainNode::FindParts() {
    if (!hingeJoint2D) hingeJoint2D = GetComponent<eng::HingeJoint2D>();
    if (!rigidbody2D) rigidbody2D = GetComponent<eng::Rigidbody2D>();
    if (!rectTransform) rectTransform = GetComponent<eng::RectTransform>();
    if (!chainImg) chainImg = GetComponent<eng::Image>();
    if (!collider2D) collider2D = GetComponent<eng::BoxCollider2D>();
}

void ChainNode::SleepRigid() {
    if (eng::Rigidbody2D* rb = rigidbody2D.Get()) rb->Sleep();
}

void ChainNode::WakeUpRigid() { StartRoutine(WakeNextFrame()); }

eng::Routine ChainNode::WakeNextFrame() {
    co_yield eng::WaitForNextFrame{};
    if (eng::Rigidbody2D* rb = rigidbody2D.Get()) rb->WakeUp();
}

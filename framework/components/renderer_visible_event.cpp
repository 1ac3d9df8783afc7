/*
 * Forwards visibility calls to the wired handlers. UseBoundTestInEditor starts true and holds both
 * back until awake clears it, so earlier calls are dropped.
 */
#include "framework/components/renderer_visible_event.hpp"

RendererVisibleEvent::RendererVisibleEvent() {
    register_method("OnBecameVisible", &RendererVisibleEvent::OnBecameVisible);
    register_method("OnBecameInvisible", &RendererVisibleEvent::OnBecameInvisible);
}

void RendererVisibleEvent::OnBecameVisible() {
    if (!UseBoundTestInEditor) {
        onBecameVisible.invoke();
    }
}

void RendererVisibleEvent::OnBecameInvisible() {
    if (!UseBoundTestInEditor) {
        onBecameInvisible.invoke();
    }
}

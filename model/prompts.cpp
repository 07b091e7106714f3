#include "model/prompts.h"

#include "design.h"

namespace varnholt {

void AskFor(Core& core, Ask what) {
    Label& line = core.panel.prompt;
    Label& caption = core.overlay.prompt;
    switch (what) {
    case Ask::ScaleEnds:
        line.SetCaption(ScalePrompt);
        caption.SetCaption(ScalePrompt);
        caption.SetVisible(true);
        break;
    case Ask::ScaleValue:
        // The caption is still shown: the scale bar was just completed.
        line.SetCaption(EntryPrompt);
        caption.SetCaption(EntryPrompt);
        break;
    case Ask::RoutePoints:
        line.SetCaption(PointPrompt);
        caption.SetCaption("");
        caption.SetVisible(false);
        break;
    }
}

}  // namespace varnholt

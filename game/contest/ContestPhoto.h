#pragma once
// The camera button of the result message: a photo to keep of the princess in her look, with her
// companion, on the contest's stage. The rivals, the like panels, the buttons and whatever draws
// above the scene (the ad banner) step aside for the one frame that is read; a flash and a
// shutter sound follow, and the message says where the picture went.
//
// Photos go to the folder the program hands over (PlatformServices::Photos: the user's pictures
// folder, "Tiara Atelier" in it; a headless run's save folder), a new numbered file each time;
// an existing file is never written over. Nothing leaves the machine.

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"
#include "engine/render/Bitmap.h"
#include "engine/render/DrawList.h"
#include "engine/routine/Routine.h"
#include "game/shell/EngineParts.h"

#include <filesystem>
#include <string>
#include <vector>

namespace game {

class ContestPhoto : public engine::Behaviour {
    TIARA_COMPONENT(ContestPhoto)
public:
    /// Photos are kept at the canvas's size, whatever the window's.
    static constexpr int kWidth = 1920;
    static constexpr int kHeight = 1080;
    static constexpr const char* kFilePrefix = "princess-";

    /// Whatever is not in the photo: the rivals, the like panels, the pop-ups, the buttons.
    std::vector<engine::Ref<engine::Node>> hideForPhoto;
    /// The princess, and where she stands for her photo (the middle of the stage).
    engine::Ref<engine::Node> subject;
    engine::Ref<engine::Node> spot;
    /// A white picture over the scene with a CanvasGroup: the flash fades it out.
    engine::Ref<engine::Node> flash;
    engine::Ref<AudioSource> shutter;
    /// Says where the photo went.
    engine::Ref<engine::Node> savedText;

    /// The camera button. The photo is taken at the next frame, outside the tap's handling.
    void TakePhoto();
    /// The file the next photo goes to in `folder`: princess-001.png, or the first number after the
    /// highest one there.
    static std::filesystem::path NextFile(const std::filesystem::path& folder);
    /// The part of `screen` the canvas covers (`viewport`, bars left out), at `width` x `height`.
    static engine::Bitmap CanvasPicture(const engine::Bitmap& screen, const engine::IntRect& viewport,
                                        int width, int height);
    /// How the message names a folder: the home folder as "~".
    static std::string ShownPath(const std::filesystem::path& file);

    const std::filesystem::path& LastPhoto() const { return lastPhoto; }

    static void Reflect(engine::TypeBuilder<ContestPhoto>& t) {
        t.Field("hideForPhoto", &ContestPhoto::hideForPhoto)
            .Field("subject", &ContestPhoto::subject)
            .Field("spot", &ContestPhoto::spot)
            .Field("flash", &ContestPhoto::flash)
            .Field("shutter", &ContestPhoto::shutter)
            .Field("savedText", &ContestPhoto::savedText)
            .Method("TakePhoto", &ContestPhoto::TakePhoto);
    }

private:
    engine::Routine Shoot();
    engine::Routine Flash();
    /// Reads the screen with only the scene's stage shown; false when it cannot.
    bool ReadStage(engine::Bitmap& screen);
    bool Keep(const engine::Bitmap& screen);
    void Say(const std::string& message);

    engine::RoutineHandle shooting;
    engine::RoutineHandle flashing;
    std::filesystem::path lastPhoto;
};

} // namespace game

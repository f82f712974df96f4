#pragma once

#include <string>
#include <vector>

#include "core/DateTime.h"
#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/ObjectTemplate.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

namespace orvane {

struct GameContext;
struct BackupSummary;

// A backup's time as the player reads it, in the device's local time: "25 Dec 2026, 14:05".
std::string BackupTimeText(DateTime time);
// A backup's progress: "Clean water, Mali · Phase 3 · #1.5K"; what an unreadable one says.
std::string BackupProgressText(const GameContext& context, const BackupSummary& summary);

// The settings' backups: the list of the save's backups, newest first, each with its time,
// why it was taken and the progress it holds, and a restore button that asks first. Export
// writes the current save into the exports folder; Import lists the save files found there
// in place of the backups, each with an import button that asks first.
class BackupsMenu : public Component {
    ORVANE_COMPONENT(BackupsMenu, Component)
public:
    explicit BackupsMenu(const GameContext& context) : context_(context) {}

    // The rows go here, one per backup or file.
    Ref<SceneObject> content;
    Ref<TextLabel> text_Status;
    Ref<Button> button_Export;
    Ref<Button> button_Import;
    Ref<TextLabel> importCaption;
    ObjectTemplate restoreOverlayPrefab;
    // Where the confirmation is made; the scene's top level when unset.
    Ref<SceneObject> overlayParent;
    bool showingImports = false;

    // Builds the rows again from what is on disk.
    void Refresh();
    void OnClickExport();
    void OnClickImport();
    // Asks whether to restore the backup (or import the file) `fileName`.
    void OnClickRestore(const std::string& fileName, const std::string& description);

protected:
    void OnShow() override;
    void OnHide() override;

private:
    // How a row reads: a file that can be restored or imported, one that does not read as a
    // save (a muted card with a warning sign; `withButton` keeps the import's, which says why
    // it is refused), or a plain note.
    enum class RowKind { Readable, Unreadable, Note };
    void AddRow(int index, const std::string& fileName, const std::string& title,
                const std::string& detail, RowKind kind, bool withButton,
                const std::string& description);

    const GameContext& context_;
    ScopedConnection exportClicked_;
    ScopedConnection importClicked_;
    std::vector<ScopedConnection> rowClicks_;
};

}  // namespace orvane

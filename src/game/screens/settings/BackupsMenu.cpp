/*
 * Lists either the save's backups or the save files in the exports folder, using the same rows for
 * both. The flag showingImports picks the list: OnShow clears it, OnClickImport flips it, and
 * Refresh, AddRow and OnClickRestore read it, so a change to it must be followed by Refresh to
 * keep rows and presses in step. Refresh turns summaries into texts and hands them to AddRow,
 * whose button leads to OnClickRestore; that opens a confirmation and restores nothing itself.
 */
#include "game/screens/settings/BackupsMenu.h"

#include <ctime>
#include <filesystem>

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Layout.h"
#include "game/context/GameContext.h"
#include "game/data/BalanceLoader.h"
#include "game/data/CountryName.h"
#include "game/data/MyUtils.h"
#include "game/kit/look/Look.h"
#include "game/screens/settings/RestoreBackupOverlay.h"
#include "game/state/PlayerSaveData.h"
#include "game/state/SaveBackups.h"

namespace orvane {

namespace {

constexpr float kRowHeight = 176;
constexpr float kButtonWidth = 250;
constexpr const char* kDot = " \xC2\xB7 ";
constexpr const char* kHint = "Copies of your save, newest first.";
constexpr const char* kWarningSign = "emoji:\xE2\x9A\xA0\xEF\xB8\x8F";

}  // namespace

// Turns ticks into Unix seconds by taking off the epoch's tick count; the integer division drops
// any part of a second. The text depends on the device's time zone.
std::string BackupTimeText(DateTime time) {
    const int64_t seconds = (time.Ticks() - DateTime::kUnixEpochTicks) / DateTime::kTicksPerSecond;
    const std::time_t when = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (localtime_r(&when, &local) == nullptr) {
        return "unknown time";
    }
    char text[40];
    // strftime returns 0 when the text and its terminator do not fit, and the buffer's content is
    // then unspecified, so it must not be returned.
    if (std::strftime(text, sizeof text, "%d %b %Y, %H:%M", &local) == 0) {
        return "unknown time";
    }
    return text;
}

std::string BackupProgressText(const GameContext& context, const BackupSummary& summary) {
    if (!summary.readable) {
        return "This backup cannot be read.";
    }
    std::string project = "Project " + std::to_string(summary.currentProject);
    const auto& projects = context.balance.projectData.projects;
    // Project numbers start at 1, so project 1 reads projects[0]. With three projects, 0 and 4
    // keep the plain "Project 0" and "Project 4". The lower bound is needed because 0 would pass
    // the size check and then wrap round as an index.
    if (summary.currentProject >= 1 &&
        static_cast<size_t>(summary.currentProject) <= projects.size()) {
        const SingleProjectData& data = projects[static_cast<size_t>(summary.currentProject - 1)];
        project = data.projectType + ", " + CountryNameName(data.countryName);
    }
    const std::string phase =
        summary.currentPhase > 0 ? "Phase " + std::to_string(summary.currentPhase) : "No phase";
    return project + kDot + phase + kDot + MyUtils::FormatCurrency(summary.money);
}

void BackupsMenu::OnShow() {
    if (Button* b = button_Export.Get()) {
        exportClicked_ = b->onClick.Connect([this] { OnClickExport(); });
    }
    if (Button* b = button_Import.Get()) {
        importClicked_ = b->onClick.Connect([this] { OnClickImport(); });
    }
    // Cleared before Refresh, which reads it, so each showing starts with the backups even if the
    // menu was hidden while it listed imports.
    showingImports = false;
    if (TextLabel* t = text_Status.Get()) {
        t->SetText(kHint);
    }
    Refresh();
}

void BackupsMenu::OnHide() {
    exportClicked_.Reset();
    importClicked_.Reset();
    rowClicks_.clear();
}

void BackupsMenu::Refresh() {
    // AddRow appends a connection for each button it makes, so the old rows' connections are
    // dropped before the rebuild or they would pile up.
    rowClicks_.clear();
    SceneObject* list = content.Get();
    if (list == nullptr) {
        return;
    }
    // Counting upwards relies on Destroy leaving the row in the list for now; if rows left at
    // once, every second one would be skipped. Deactivating them hides the old rows meanwhile.
    for (size_t i = 0; i < list->childCount(); ++i) {
        SceneObject* row = list->GetChild(i);
        row->SetActive(false);
        world().Destroy(row);
    }
    if (TextLabel* t = importCaption.Get()) {
        t->SetText(showingImports ? "Backups" : "Import");
    }
    PlayerSaveData& save = context_.saveData;
    if (showingImports) {
        const std::vector<std::string> files = save.ImportableFiles();
        int index = 0;
        for (const std::string& file : files) {
            // Unreadable files keep their button: pressing it says why they are refused.
            BackupSummary summary;
            SummariseSaveFile(std::filesystem::path(save.ExportFolder()) / file, summary);
            // Worded here because BackupProgressText would call the unreadable file a backup.
            const std::string detail = summary.readable
                                           ? BackupProgressText(context_, summary)
                                           : "This file is not a save the game can read.";
            AddRow(++index, file, file, detail,
                   summary.readable ? RowKind::Readable : RowKind::Unreadable, true, file);
        }
        if (files.empty()) {
            AddRow(1, "", "No save files to import",
                   "Put a save file (.gd) into the exports folder: " + save.ExportFolder(),
                   RowKind::Note, false, "");
        }
        return;
    }
    const SaveBackups* backups = save.Backups();
    // A null Backups() counts as an empty list, so the player gets the "No backups yet" note.
    const std::vector<BackupSummary> list_ =
        backups != nullptr ? backups->List() : std::vector<BackupSummary>{};
    int index = 0;
    for (const BackupSummary& summary : list_) {
        const std::string time = BackupTimeText(summary.time);
        AddRow(++index, summary.fileName, time + kDot + BackupReasonText(summary.reason),
               BackupProgressText(context_, summary),
               summary.readable ? RowKind::Readable : RowKind::Unreadable, summary.readable, time);
    }
    if (list_.empty()) {
        AddRow(1, "", "No backups yet", "A backup is taken with the next save.", RowKind::Note,
               false, "");
    }
}

// Builds one card under content, with two lines of text whose side margins depend on whether there
// is a sign or a button. fileName and description are used only by the button, which is why notes
// can pass them empty.
void BackupsMenu::AddRow(int index, const std::string& fileName, const std::string& title,
                         const std::string& detail, RowKind kind, bool withButton,
                         const std::string& description) {
    World& w = world();
    SceneObject* row = look::Make(w, "Row" + std::to_string(index), content.Get());
    row->layout().sizeOffset = {0, kRowHeight};
    const bool unreadable = kind == RowKind::Unreadable;
    look::Shape(row, unreadable ? look::Shade(Colours::colours_Silver, 2)
                                : look::Shade(Colours::colours_Blue, 1));
    float left = 36;
    if (unreadable) {
        // The sign says it without the colour: this file will not come back as a game.
        SceneObject* sign = look::At(w, "image_Warning", row, {0, 0.5f}, {28, 0}, {88, 84});
        look::Picture(sign, kWarningSign);
        left = 136;
    }
    // The button is 250 wide and ends 28 from the right edge, so a margin of 250 + 56 = 306 leaves
    // another 28 between it and the text.
    const float right = withButton ? kButtonWidth + 56 : 36;
    SceneObject* top = look::Make(w, "text_Time", row);
    // The two lines share the card at half its height: 176 - 88 - 14 leaves 74 units for each.
    top->layout().Stretch(left, kRowHeight / 2, right, 14);
    TextLabel* titleLabel =
        look::Label(top, title, 44, look::DarkText(), look::kTitleFace, TextAlign::MiddleLeft);
    titleLabel->autoFit = true;
    titleLabel->minSize = 26;
    titleLabel->wrap = false;
    SceneObject* bottom = look::Make(w, "text_Progress", row);
    bottom->layout().Stretch(left, 14, right, kRowHeight / 2);
    TextLabel* detailLabel =
        look::Label(bottom, detail, 36, look::DarkText(), look::kBodyFace, TextAlign::MiddleLeft);
    detailLabel->autoFit = true;
    detailLabel->minSize = 22;
    detailLabel->wrap = false;
    if (!withButton) {
        return;
    }
    look::PressButton b =
        look::MakeButton(w, "button_Restore", row, showingImports ? "Import" : "Restore",
                         Colours::colours_Green, 44);
    b.root->layout().Place({1, 0.5f}, {-28, 0}, {kButtonWidth, 110});
    b.root->layout().pivot = {1, 0.5f};
    // The strings are captured by value, since the references may point to locals of Refresh that
    // are gone by the time of the press.
    rowClicks_.push_back(b.button->onClick.Connect(
        [this, fileName, description] { OnClickRestore(fileName, description); }));
}

void BackupsMenu::OnClickExport() {
    std::string error;
    const std::optional<std::string> name = context_.saveData.ExportSave(error);
    if (TextLabel* t = text_Status.Get()) {
        t->SetText(name ? "Exported as " + *name + " in " + context_.saveData.ExportFolder()
                        : error);
    }
    // The export may have added a file to the folder being listed; the list of backups is left as
    // it is.
    if (showingImports) {
        Refresh();
    }
}

void BackupsMenu::OnClickImport() {
    showingImports = !showingImports;
    if (TextLabel* t = text_Status.Get()) {
        t->SetText(showingImports ? "Save files in the exports folder, newest first." : kHint);
    }
    Refresh();
}

void BackupsMenu::OnClickRestore(const std::string& fileName, const std::string& description) {
    SceneObject* overlay = world().CreateFromTemplate(restoreOverlayPrefab, overlayParent.Get());
    if (overlay == nullptr) {
        return;
    }
    if (auto* confirm = overlay->GetComponent<RestoreBackupOverlay>()) {
        // showingImports tells the confirmation whether the name belongs to an import or a backup.
        // It is read at the press and still fits the row, because flipping it rebuilds the list.
        confirm->Init(fileName, showingImports, description);
    }
}

}  // namespace orvane

#pragma once

#include "assets/PictureLoader.h"
#include "controls/CheckButton.h"
#include "controls/IconButton.h"
#include "settings/SettingsFile.h"
#include "ui/BackgroundChoice.h"
#include "ui/BackgroundCycling.h"
#include "ui/ControlIds.h"

#include <GL/gl.h>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSize>
#include <QTableWidget>
#include <QTimer>

#include <array>
#include <deque>
#include <functional>
#include <string>

// Custom Background: the user's pictures, "Use your own image", the play
// modes and the interval, over BackgroundCycling, which the dialog's 200 ms
// timer drives whether it is shown or hidden. Pictures are decoded and
// their texture levels built on worker threads; only the upload, one
// picture per turn of the event loop, runs on the GL thread.
//
// The settings (section "Custom Images") are written shortly after each
// change the user makes, not only when the dialog is hidden, so that a
// list built and never closed survives the end of the program.
class BackgroundDialog : public QDialog {
public:
    struct Setup {
        // The screen in device pixels, which sets the textures' size, and
        // the proportions of the background surface the pictures are
        // stretched over (its x scale over its y scale of 40).
        QSize screen;
        double surfaceAspect = 0;
        // Runs GL work with the view's context current, on the GUI thread.
        std::function<void(const std::function<void()>&)> runWithContext;
        // Non-negative numbers for Random mode.
        std::function<int()> random;
        // A picture's texture was deleted (TextureOpacity::forget). May be
        // empty.
        std::function<void(GLuint)> textureReleased;
        // Where the settings are read and written.
        std::function<std::string()> settingsFile = settingsFilePath;
    };

    // Hidden, transient for `owner`; loads the stored settings and starts
    // loading their pictures.
    BackgroundDialog(QWidget* owner, Setup setup);
    // Writes a pending change. Does not touch GL: call releaseTextures()
    // first while the context is alive.
    ~BackgroundDialog() override;

    // What the frame draws: the switch and the current picture's texture.
    const BackgroundChoice& choice() const { return cycling_.choice(); }

    // Writes the settings now: for the exit paths.
    void saveNow();
    // Deletes every picture's texture, for the view's teardown; the list
    // stays as it is saved.
    void releaseTextures();

    // Add Image after the file dialog: the file with this path.
    void addPictureFile(const std::string& path);
    // The 200 ms timer.
    void tick();

    // Whether some picture is still being decoded or waits for its upload.
    bool loading() const { return loader_.busy() || !decoded_.empty(); }

    const BackgroundCycling& cycling() const { return cycling_; }
    IconButton* button(BackgroundControl id);
    CheckButton* checkButton(BackgroundControl id);
    QTableWidget& list() { return list_; }
    QLineEdit& interval() { return interval_; }

    // Enter does nothing; Escape and the close box hide the dialog.
    void accept() override {}
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void loadSettings();
    void load(const BackgroundCycling::Addition& addition);
    void picturesDecoded();
    void uploadNext();
    void failed(BackgroundCycling::Ticket ticket);
    void release(GLuint texture);
    void chooseAddImage();
    void removeImage();
    void removeAll();
    void setMode(BackgroundCycling::Mode mode);
    void changed();
    void showRows();
    void showChecks();
    bool listed(BackgroundCycling::Ticket ticket) const;
    QWidget* messageOwner();

    Setup setup_;
    BackgroundCycling cycling_;
    std::array<IconButton, 3> buttons_;
    std::array<CheckButton, 4> checks_;
    std::array<QLabel, 6> labels_;
    QTableWidget list_;
    QLineEdit interval_;
    QTimer tickTimer_, saveTimer_, uploadTimer_;
    std::deque<PictureLoader::Decoded> decoded_;  // waiting for their upload
    // Last: destroyed first, while the dialog it notifies still exists.
    PictureLoader loader_;
};

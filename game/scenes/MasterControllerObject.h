#pragma once
// The master controller's object as the first scene holds it: the controller
// with its level catalogue, loading screen and cover, audio and analytics.
class MasterController;

struct MasterControllerOptions {
    bool tv = false;
    bool loadContent = true;  // read levels and the roster from the content folder
};

// Call from a scene builder (or any build scope): the controller wakes when
// the scope ends, with every reference wired.
MasterController& BuildMasterControllerObject(const MasterControllerOptions& options = {});

; The Windows installer, built on Linux with Debian's makensis by scripts/package-windows:
;   makensis -DVERSION=1.54.0.0 -DOUTFILE=setup.exe -DICON=mirelund.ico
;            -DINSTALLED_FILES=files.nsh -DREMOVED_FILES=unfiles.nsh
;            [-DSIGN=scripts/sign-windows] mirelund.nsi
; The two lists are made from the staged files, so the uninstaller removes exactly what the
; installer put in place, and never the users' working folders.
Unicode true
; The program is 64-bit: a 64-bit installer writes to the 64-bit Program Files and registry
; without WOW64 redirection, and runs under a 64-bit-only Wine.
Target amd64-unicode
; Started without administrator rights: installing only for oneself needs none, and installing
; for all users asks for them once it is chosen, by starting the installer again elevated.
; (MultiUser.nsh asks for them at start whenever both modes are offered, so an administrator's
; silent per-user install would meet the elevation prompt.)
RequestExecutionLevel user
SetCompressor /SOLID lzma

; -DSIGN=COMMAND signs the uninstaller before it is packed into the installer, and then the
; installer; a failed signing fails the build.
!ifdef SIGN
    !uninstfinalize '"${SIGN}" "%1"' = 0
    !finalize '"${SIGN}" "%1"' = 0
!endif

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh
!include nsDialogs.nsh

; Under HKLM for all users, under HKCU for one (SHCTX follows SetShellVarContext).
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Mirelund"
; The shortcuts start the program in the user's Documents\Mirelund, which it makes when
; missing, so an account that never ran it needs nothing made beforehand; their "Start in" is
; the user's profile, which exists for every account.
!define START_IN "%USERPROFILE%"
!define SHORTCUT "Mirelund"
!define SHORTCUT_WITH_LOG "Mirelund with traffic log"
!define SHORTCUT_SIMPLE "Mirelund (simple)"
; FOLDERID_UserProgramFiles: %LOCALAPPDATA%\Programs unless moved.
!define FOLDERID_USER_PROGRAM_FILES "{5CD7AEE2-2219-4A67-B85D-6C9CE15660CB}"

Name "Mirelund"
OutFile "${OUTFILE}"
BrandingText "Mirelund ${VERSION}"

VIProductVersion "${VERSION}"
VIAddVersionKey "ProductName" "Mirelund"
VIAddVersionKey "FileDescription" "Mirelund ${VERSION} setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
; Mirelund states no copyright holder or licence (NOTICE.txt says so).
VIAddVersionKey "LegalCopyright" ""

; "AllUsers" or "CurrentUser"; empty until chosen on the command line or the first page.
Var InstallMode
; Set when /D= named the folder, which then wins over each mode's own.
Var FolderGiven
; Set when the command line chose the mode: the first page is not shown then. (The page itself
; sets $InstallMode, and is shown again when the person goes back to it.)
Var ModeGiven
; Set when the all-users install needed administrator rights and they were refused.
Var ElevationRefused
Var AllUsersButton

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_UNCONFIRMPAGE_TEXT_TOP "Mirelund will be removed from this computer. Each user's \
    Documents\Mirelund folder, with the settings, site book, traffic log and walk-test \
    recordings, is kept."
Page custom InstallModePage InstallModePageLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

!macro IS_ADMIN RESULT
    UserInfo::GetAccountType
    Pop ${RESULT}
!macroend

; Starts this program again with administrator rights and ARGUMENTS, and waits for it; the
; error flag says that elevation was refused (or failed) and nothing ran.
!macro RUN_ELEVATED ARGUMENTS
    ClearErrors
    ExecShellWait "runas" "$EXEPATH" "${ARGUMENTS}"
!macroend

; Sets the shell context and the default folder for $InstallMode. For all users without
; administrator rights, the elevated installer takes over and this one ends.
Function ApplyInstallMode
    ${If} $InstallMode == "AllUsers"
        !insertmacro IS_ADMIN $0
        ${If} $0 != "Admin"
            ${GetParameters} $1
            !insertmacro RUN_ELEVATED "/AllUsers $1"
            ${If} ${Errors}
                StrCpy $ElevationRefused 1
                Return
            ${EndIf}
            ; The elevated installer did the work: its outcome is whether it registered.
            ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "InstallLocation"
            ${If} $1 == ""
                SetErrorLevel 2
            ${EndIf}
            Quit
        ${EndIf}
        SetShellVarContext all
        StrCpy $0 "$PROGRAMFILES64\Mirelund"
    ${Else}
        SetShellVarContext current
        GetKnownFolderPath $0 ${FOLDERID_USER_PROGRAM_FILES}
        ${If} $0 == ""
            StrCpy $0 "$LOCALAPPDATA\Programs"
        ${EndIf}
        StrCpy $0 "$0\Mirelund"
    ${EndIf}
    ; A new version goes where this mode's earlier one is.
    ReadRegStr $1 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $1 != ""
        StrCpy $0 $1
    ${EndIf}
    ${If} $FolderGiven == ""
        StrCpy $INSTDIR $0
    ${EndIf}
FunctionEnd

; /AllUsers or /CurrentUser choose without the first page; a silent install without either is
; for all users, as it always was.
Function .onInit
    StrCpy $FolderGiven $INSTDIR
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/CurrentUser" $1
    ${IfNot} ${Errors}
        StrCpy $InstallMode "CurrentUser"
    ${EndIf}
    ClearErrors
    ${GetOptions} $0 "/AllUsers" $1
    ${IfNot} ${Errors}
        StrCpy $InstallMode "AllUsers"
    ${EndIf}
    ${If} $InstallMode == ""
    ${AndIf} ${Silent}
        StrCpy $InstallMode "AllUsers"
    ${EndIf}
    ${If} $InstallMode != ""
        StrCpy $ModeGiven 1
        Call ApplyInstallMode
        ${If} $ElevationRefused == 1
            ; ERROR_ELEVATION_REQUIRED: nothing was installed.
            SetErrorLevel 740
            Quit
        ${EndIf}
        Call SayOtherMode
    ${EndIf}
FunctionEnd

Function InstallModePage
    ${If} $ModeGiven == 1
        Abort
    ${EndIf}
    !insertmacro MUI_HEADER_TEXT "Choose Users" "Choose for whom to install Mirelund."
    nsDialogs::Create 1018
    Pop $0
    ${NSD_CreateLabel} 0 0 100% 24u "Install Mirelund for:"
    Pop $0
    ${NSD_CreateRadioButton} 10u 30u -10u 12u \
        "&Anyone who uses this computer (asks for administrator rights)"
    Pop $AllUsersButton
    ${NSD_CreateRadioButton} 10u 48u -10u 12u "Only for &me (no administrator rights needed)"
    Pop $1
    ; The earlier choice when the person came back, else what their rights suggest.
    ${If} $InstallMode == ""
        !insertmacro IS_ADMIN $0
        ${If} $0 == "Admin"
            StrCpy $InstallMode "AllUsers"
        ${EndIf}
    ${EndIf}
    ${If} $InstallMode == "AllUsers"
        ${NSD_Check} $AllUsersButton
    ${Else}
        ${NSD_Check} $1
    ${EndIf}
    ${NSD_CreateLabel} 0 70u 100% 36u \
        "Either way, each user's settings, traffic log and walk-test recordings are kept in \
        their own Documents\Mirelund folder."
    Pop $0
    nsDialogs::Show
FunctionEnd

; An installation in the other mode gives a second set of Start-menu entries and a second
; entry in Apps: the person is told, and may stop here to remove it first.
Function SayOtherMode
    ${If} $InstallMode == "AllUsers"
        ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
        StrCpy $1 "only for you, in"
        StrCpy $2 "Mirelund (this user only)"
    ${Else}
        ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
        StrCpy $1 "for anyone who uses this computer, in"
        StrCpy $2 "Mirelund (all users)"
    ${EndIf}
    ${If} $0 == ""
        Return
    ${EndIf}
    DetailPrint "Mirelund is also installed $1 $0."
    ${If} ${Silent}
        Return
    ${EndIf}
    MessageBox MB_ICONINFORMATION|MB_OKCANCEL \
        "Mirelund is already installed $1$\r$\n$0.$\r$\n$\r$\nBoth would be in the Start \
        menu. To keep one, choose Cancel and remove $\"$2$\" in Settings, Apps (or Programs \
        and Features) first; your Documents\Mirelund folder is kept. Choose OK to install \
        both." IDOK +2
    Abort
FunctionEnd

Function InstallModePageLeave
    ${NSD_GetState} $AllUsersButton $0
    ${If} $0 == ${BST_CHECKED}
        StrCpy $InstallMode "AllUsers"
    ${Else}
        StrCpy $InstallMode "CurrentUser"
    ${EndIf}
    StrCpy $ElevationRefused ""
    Call ApplyInstallMode
    ${If} $ElevationRefused == 1
        StrCpy $InstallMode ""
        MessageBox MB_ICONEXCLAMATION|MB_OK \
            "Installing for anyone who uses this computer needs administrator rights. Choose \
            $\"Only for me$\" to install without them."
        Abort
    ${EndIf}
    Call SayOtherMode
FunctionEnd

Section "Mirelund" program
    !include "${INSTALLED_FILES}"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    ; CreateShortcut takes its "Start in" folder from $OUTDIR.
    StrCpy $OUTDIR "${START_IN}"
    CreateShortcut "$SMPROGRAMS\${SHORTCUT}.lnk" "$INSTDIR\mirelund.exe" "--documents"
    CreateShortcut "$SMPROGRAMS\${SHORTCUT_WITH_LOG}.lnk" "$INSTDIR\mirelund.exe" \
        "--documents --traffic-log"
    CreateShortcut "$SMPROGRAMS\${SHORTCUT_SIMPLE}.lnk" "$INSTDIR\mirelund.exe" \
        "--documents --simple"
    ; mirelund.com is what a Command Prompt runs for "mirelund"; double-clicked it leaves a
    ; console behind the window, so Explorer does not offer it.
    SetFileAttributes "$INSTDIR\mirelund.com" HIDDEN

    ; Both modes may be installed side by side: their entries say which is which.
    ${If} $InstallMode == "AllUsers"
        WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "Mirelund (all users)"
    ${Else}
        WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "Mirelund (this user only)"
    ${EndIf}
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "Mirelund"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\mirelund.exe,0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
    SectionGetSize ${program} $1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $1
SectionEnd

; The uninstaller belongs to the install whose entry names its folder: all users' (HKLM,
; asking for administrator rights when it has none) or else the user's own (HKCU).
Function un.onInit
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 == $INSTDIR
        !insertmacro IS_ADMIN $1
        ${If} $1 != "Admin"
            ${GetParameters} $2
            !insertmacro RUN_ELEVATED "$2 _?=$INSTDIR"
            ${If} ${Errors}
                SetErrorLevel 740
            ${Else}
                ReadRegStr $2 HKLM "${UNINSTALL_KEY}" "InstallLocation"
                ${If} $2 != ""
                    SetErrorLevel 2
                ${EndIf}
            ${EndIf}
            Quit
        ${EndIf}
        SetShellVarContext all
    ${Else}
        SetShellVarContext current
    ${EndIf}
FunctionEnd

Section "Uninstall"
    Delete "$SMPROGRAMS\${SHORTCUT}.lnk"
    Delete "$SMPROGRAMS\${SHORTCUT_WITH_LOG}.lnk"
    Delete "$SMPROGRAMS\${SHORTCUT_SIMPLE}.lnk"
    SetFileAttributes "$INSTDIR\mirelund.com" NORMAL
    !include "${REMOVED_FILES}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd

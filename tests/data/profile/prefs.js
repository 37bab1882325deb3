// Mozilla User Preferences

// Edits to this file while the application is running are lost.

user_pref("mail.account.account1.server", "server1");
user_pref("mail.account.account1.identities", "id1");
user_pref("mail.account.account2.server", "server2");
user_pref("mail.account.account2.identities", "id2,id3");
user_pref("mail.account.account3.server", "server3");
user_pref("mail.account.account4.server", "server4");
user_pref("mail.account.account4.identities", "id4");
user_pref("mail.account.account5.server", "server5");
user_pref("mail.account.account5.identities", "id5");
user_pref("mail.accountmanager.accounts", "account4,account2,account9,account1,account3");
user_pref("mail.accountmanager.defaultaccount", "account4");
user_pref("mail.accountmanager.localfoldersserver", "server3");
user_pref("mail.identity.id1.fullName", "Jürgen Müller");
user_pref("mail.identity.id1.useremail", "juergen@example.org");
user_pref("mail.identity.id2.fullName", "Zoë Martin");
user_pref("mail.identity.id2.useremail", "zoe@example.net");
user_pref("mail.identity.id3.fullName", "Zoë \"Work\" Martin");
user_pref("mail.identity.id3.useremail", "zoe.martin@work.example.com");
user_pref("mail.identity.id4.fullName", "Ann Lee");
user_pref("mail.identity.id4.useremail", "ann@example.org");
user_pref("mail.identity.id5.fullName", "Ann Lee");
user_pref("mail.identity.id5.useremail", "ann.lee@news.example.org");
user_pref("mail.server.server1.hostname", "imap.example.org");
user_pref("mail.server.server1.name", "Jürgen (Privat)");
user_pref("mail.server.server1.port", 993);
user_pref("mail.server.server1.type", "imap");
user_pref("mail.server.server2.hostname", "pop.example.net");
user_pref("mail.server.server2.name", "zoe@example.net");
user_pref("mail.server.server2.type", "pop3");
user_pref("mail.server.server3.hostname", "Local Folders");
user_pref("mail.server.server3.name", "Local Folders");
user_pref("mail.server.server3.type", "none");
user_pref("mail.server.server3.userName", "nobody");
user_pref("mail.server.server4.hostname", "mail.example.org");
user_pref("mail.server.server4.name", "Ann – Arbeit");
user_pref("mail.server.server4.type", "imap");
user_pref("mail.server.server5.hostname", "news.example.org");
user_pref("mail.server.server5.name", "Example News");
user_pref("mail.server.server5.type", "nntp");
user_pref("mailnews.start_page.enabled", false);
